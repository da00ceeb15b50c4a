#version 120
// The near surface of the node sphere along the ray through this fragment,
// with its true depth, lit as the Phong program lights the rest of the
// molecule: the enabled ones of lights 0 to 3, colour material for ambient
// and diffuse.

varying vec3 eyeCentre;
varying float eyeRadius;
varying vec3 eyeCorner;

// Which lights are on comes in as LIGHTn_ON, set by the view for each
// build; on its own the file lights with all four.
#ifndef LIGHT0_ON
#define LIGHT0_ON 1
#define LIGHT1_ON 1
#define LIGHT2_ON 1
#define LIGHT3_ON 1
#endif

// One light as the fixed pipeline would light with it, per fragment.
vec4 light(gl_LightSourceParameters source, vec3 eyePosition, vec3 normal, vec3 toEye, vec4 material)
{
    vec3 toLight = source.position.xyz;
    float attenuation = 1.0;
    if (source.position.w != 0.0) {
        toLight = source.position.xyz - eyePosition;
        float d = length(toLight);
        attenuation = 1.0 / (source.constantAttenuation + source.linearAttenuation * d +
                             source.quadraticAttenuation * d * d);
    }
    toLight = normalize(toLight);
    float diffuse = max(dot(normal, toLight), 0.0);
    float specular = 0.0;
    if (diffuse > 0.0) {
        float facing = max(dot(normal, normalize(toLight + toEye)), 0.0);
        if (facing > 0.0)
            specular = pow(facing, gl_FrontMaterial.shininess);
    }
    return attenuation * (source.ambient * material + source.diffuse * material * diffuse +
                          source.specular * gl_FrontMaterial.specular * specular);
}

void main()
{
    vec3 ray = normalize(eyeCorner);
    float along = dot(ray, eyeCentre);
    // From the centre's closest point on the ray, not from the eye: the
    // difference of two large squares would lose the sphere's edge.
    vec3 offAxis = eyeCentre - along * ray;
    float inside = eyeRadius * eyeRadius - dot(offAxis, offAxis);
    if (inside < 0.0)
        discard;
    vec3 eyePosition = ray * (along - sqrt(inside));
    vec3 normal = (eyePosition - eyeCentre) / eyeRadius;
    vec4 clip = gl_ProjectionMatrix * vec4(eyePosition, 1.0);
    gl_FragDepth = 0.5 * (gl_DepthRange.diff * clip.z / clip.w + gl_DepthRange.near + gl_DepthRange.far);

    vec3 toEye = normalize(-eyePosition);
    vec4 material = gl_Color;
    vec4 colour = gl_FrontMaterial.emission + gl_LightModel.ambient * material;
#if LIGHT0_ON
    colour += light(gl_LightSource[0], eyePosition, normal, toEye, material);
#endif
#if LIGHT1_ON
    colour += light(gl_LightSource[1], eyePosition, normal, toEye, material);
#endif
#if LIGHT2_ON
    colour += light(gl_LightSource[2], eyePosition, normal, toEye, material);
#endif
#if LIGHT3_ON
    colour += light(gl_LightSource[3], eyePosition, normal, toEye, material);
#endif
    gl_FragColor = vec4(clamp(colour.rgb, 0.0, 1.0), material.a);
}
